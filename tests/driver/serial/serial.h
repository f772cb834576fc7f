/* serial.h: the units of the serial program. */
int rx_take(void);
const char *rx_name(void);
int tx_take(void);
const char *tx_name(void);
int util_level(void);
const char *util_text(void);
int other_util_level(void);
const char *other_util_text(void);
