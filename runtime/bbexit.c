/* bbexit.c: the run-time side of call profiling (nobucom -C) and point
   counting (-b): _caller, _prologue and _epilogue keep the call counts and
   call edges, and at exit the counts are sent to the host in the form
   nobucom -a reads. bbexit.s is this file compiled by nobucom
   (runtime/regenerate.sh); the driver assembles it with programs built
   with -b or -C.

   The records the compiler writes, one 16-bit word each:
     function record   previous record of the unit, a word for us (the
                       function's entry count), name, location word
     call-site record  file name (or 0), calling function's name, location
                       word
     unit header       a word for us (the next unit seen), number of points,
                       counts, location words of the points, file names
                       (0-terminated), last function record, lines of the
                       points (two words each, the high one first)
   A location word holds a column in bits 15-6 and a file's index in the
   unit's file names (from 1; 0 for none) in bits 5-0.

   The data leave the board through nobusim's profile channel: every byte
   written to $1037 goes to the file prof.out of the host. A unit counts
   once one of its functions has run. Each becomes one section:
     F, then F file names                  the unit's files, numbered from 1
     N, then N function records            name, file index, column, line,
                                           calls, caller's name, caller's
                                           file, caller's column and line
     B, then B point records               file index, column, line, passes
   all separated by single blanks or newlines. A function appears once for
   each call site it was called from and once, with caller "?", for the
   calls from sites unknown (code not compiled with -C or -b, such as the
   start-up code calling main) or not kept; a function never called appears
   with 0 calls, so that a later -a still finds it. The line of a function
   and of a call site is not in the records and is written as 0. Counts
   stop at 32767, the largest that -a reads; a point count that passed
   65535 has wrapped in the target. Names with blanks, and the 64th file
   of a unit onwards, cannot be written: a name is shown as "?" and a point
   of such a file gets file index 0, which -a skips. */

#define PROFILE_CHANNEL (*(volatile unsigned char *)0x1037)
#define COUNT_LIMIT 32767u
#define FILE_LIMIT 63
#define EDGE_SLOTS 128  /* a power of two */

/* Set by the caller to its call-site record just before each call. */
void **_caller;

/* crt.s: called by exit. */
extern void (*_exit_hook)(void);

/* Calls of one function from one call site. */
struct edge {
    unsigned *record;
    unsigned *site;
    unsigned count;
};

static struct edge edges[EDGE_SLOTS];
static unsigned *units;       /* the headers seen, chained through word 0 */
static unsigned chain_end;    /* word 0 of the last header points here */

static void write_profile(void);

static void count(unsigned *word)
{
    if (*word < COUNT_LIMIT)
        ++*word;
}

/* Open addressing by the two record addresses; once every slot is taken a
   new edge is not kept, and its calls count as from an unknown site. */
static void count_edge(unsigned *record, unsigned *site)
{
    unsigned i = ((unsigned)site ^ (unsigned)record >> 2) & (EDGE_SLOTS - 1);
    int tries;

    for (tries = 0; tries < EDGE_SLOTS; ++tries) {
        struct edge *e = &edges[i];
        if (e->site == site && e->record == record) {
            count(&e->count);
            return;
        }
        if (!e->site) {
            e->record = record;
            e->site = site;
            e->count = 1;
            return;
        }
        i = (i + 1) & (EDGE_SLOTS - 1);
    }
}

/* At the entry of every profiled function. _caller is taken and cleared,
   so that a call from code that does not set it counts as unknown. */
int _prologue(unsigned *record, unsigned *header)
{
    unsigned *site = (unsigned *)_caller;

    _caller = 0;
    if (!header[0]) {
        header[0] = units ? (unsigned)units : (unsigned)&chain_end;
        units = header;
        _exit_hook = write_profile;
    }
    count(&record[1]);
    if (site)
        count_edge(record, site);
    return 0;
}

/* Before every return of a profiled function: the counts are all taken at
   entry, so there is nothing to do. */
int _epilogue(unsigned *record)
{
    return 0;
}

/* ---- writing the profile ---- */

static void send(int c)
{
    PROFILE_CHANNEL = c;
}

static void send_number(unsigned n)
{
    if (n >= 10)
        send_number(n / 10);
    send('0' + n % 10);
}

static int is_blank(int c)
{
    return c == ' ' || c == '\t' || c == '\n';
}

static void send_name(const char *s)
{
    const char *p;

    for (p = s; p && *p; ++p)
        if (is_blank(*p))
            break;
    if (!s || !*s || *p) {
        send('?');
        return;
    }
    while (*s)
        send(*s++);
}

static void send_separated(unsigned n, int separator)
{
    send_number(n);
    send(separator);
}

/* A line of 32 bits from its two words: the arithmetic has 16, so the
   line is divided by 10 a byte at a time, each remainder carried into the
   next byte below. */
static void send_line(unsigned high, unsigned low, int separator)
{
    char digits[10];
    int n = 0;

    do {
        unsigned carried = high % 10 << 8 | low >> 8;
        unsigned last = carried % 10 << 8 | (low & 255);

        high /= 10;
        low = carried / 10 << 8 | last / 10;
        digits[n++] = '0' + last % 10;
    } while (high || low);
    while (n > 0)
        send(digits[--n]);
    send(separator);
}

static unsigned limited(unsigned n)
{
    return n < COUNT_LIMIT ? n : COUNT_LIMIT;
}

static int file_count(unsigned *header)
{
    char **names = (char **)header[4];
    int n = 0;

    while (names[n] && n < FILE_LIMIT)
        ++n;
    return n;
}

/* The file index of a location word, 0 when it is not written. */
static unsigned file_of(unsigned word, int files)
{
    unsigned index = word & 63;

    return index <= files ? index : 0;
}

/* Calls counted by the edges of a function. */
static unsigned edge_calls(unsigned *record)
{
    unsigned total = 0;
    int i;

    for (i = 0; i < EDGE_SLOTS; ++i)
        if (edges[i].record == record)
            total += edges[i].count;
    return total;
}

static int has_edges(unsigned *record)
{
    int i;

    for (i = 0; i < EDGE_SLOTS; ++i)
        if (edges[i].record == record)
            return 1;
    return 0;
}

/* The calls from sites unknown: what the edges leave of the entry count. */
static unsigned unknown_calls(unsigned *record)
{
    unsigned known = edge_calls(record);

    return record[1] > known ? record[1] - known : 0;
}

/* Whether the unknown record of a function is written: when there are
   such calls, and for a function without edges, so that it is listed. */
static int has_unknown_record(unsigned *record)
{
    return unknown_calls(record) > 0 || !has_edges(record);
}

static void send_function(unsigned *record, unsigned calls, int files)
{
    send_name((char *)record[2]);
    send(' ');
    send_separated(file_of(record[3], files), ' ');
    send_separated(record[3] >> 6, ' ');
    send_separated(0, ' ');
    send_separated(limited(calls), ' ');
}

static void send_records(unsigned *record, int files)
{
    int i;

    if (has_unknown_record(record)) {
        send_function(record, unknown_calls(record), files);
        send_name("?");
        send(' ');
        send_name("?");
        send(' ');
        send_separated(0, ' ');
        send_separated(0, '\n');
    }
    for (i = 0; i < EDGE_SLOTS; ++i) {
        struct edge *e = &edges[i];
        if (e->record != record)
            continue;
        send_function(record, e->count, files);
        send_name((char *)e->site[1]);
        send(' ');
        send_name((char *)e->site[0]);
        send(' ');
        send_separated(e->site[2] >> 6, ' ');
        send_separated(0, '\n');
    }
}

/* A function record is written when its file index is one of the unit's
   files written. */
static int is_written(unsigned *record, int files)
{
    return file_of(record[3], files) != 0;
}

static unsigned record_count(unsigned *header, int files)
{
    unsigned n = 0;
    unsigned *record;
    int i;

    for (record = (unsigned *)header[5]; record; record = (unsigned *)record[0]) {
        if (!is_written(record, files))
            continue;
        n += has_unknown_record(record);
        for (i = 0; i < EDGE_SLOTS; ++i)
            n += edges[i].record == record;
    }
    return n;
}

static void send_unit(unsigned *header)
{
    char **names = (char **)header[4];
    unsigned *counts = (unsigned *)header[2];
    unsigned *words = (unsigned *)header[3];
    unsigned *lines = (unsigned *)header[6];
    unsigned *record;
    int files = file_count(header);
    unsigned i;

    send_separated(files, '\n');
    for (i = 0; i < files; ++i) {
        send_name(names[i]);
        send('\n');
    }
    send_separated(record_count(header, files), '\n');
    for (record = (unsigned *)header[5]; record; record = (unsigned *)record[0])
        if (is_written(record, files))
            send_records(record, files);
    send_separated(counts ? header[1] : 0, '\n');
    for (i = 0; counts && i < header[1]; ++i) {
        send_separated(file_of(words[i], files), ' ');
        send_separated(words[i] >> 6, ' ');
        send_line(lines[2 * i], lines[2 * i + 1], ' ');
        send_separated(limited(counts[i]), '\n');
    }
}

static void write_profile(void)
{
    unsigned *header;

    for (header = units; header != &chain_end; header = (unsigned *)header[0])
        send_unit(header);
}
