/* hc11.h: the 68HC11 register block at $1000-$103F, for firmware. Each
   register is an lvalue (PORTB = 0x55; while (!(SCSR & SCSR_RDRF)) ...);
   the 16-bit timer registers are read and written as unsigned int, high
   byte first. Bit masks are named after their register: SCSR_TDRE is the
   TDRE bit of SCSR.

   Interrupt handlers: `__interrupt(NAME) void handler(void) { ... }' binds
   a handler to a vector by one of these names (`default': every vector
   nobody binds):

     $FFD6 sci    serial communications   $FFEA tic3   input capture 3
     $FFD8 spi    serial peripheral       $FFEC tic2   input capture 2
     $FFDA paie   pulse accumulator edge  $FFEE tic1   input capture 1
     $FFDC paov   pulse acc. overflow     $FFF0 rti    real-time interrupt
     $FFDE tof    timer overflow          $FFF2 irq    IRQ pin
     $FFE0 toc5   output compare 5, or    $FFF4 xirq   XIRQ pin
           tic4   input capture 4         $FFF6 swi    SWI instruction
     $FFE2 toc4   output compare 4        $FFF8 illop  illegal opcode
     $FFE4 toc3   output compare 3        $FFFA cop    COP failure
     $FFE6 toc2   output compare 2        $FFFC clm    clock monitor
     $FFE8 toc1   output compare 1
   ($FFFE, reset, belongs to the start-up code.) A handler clears the flag
   of its source before it returns: TFLG1 = TFLG1_OC2F; and so on. */
#ifndef _HC11_H
#define _HC11_H

#define HC11_REGISTERS 0x1000

#define HC11_REG8(offset) (*(volatile unsigned char *)(HC11_REGISTERS + (offset)))
#define HC11_REG16(offset) (*(volatile unsigned int *)(HC11_REGISTERS + (offset)))

/* Parallel ports. */
#define PORTA HC11_REG8(0x00)
#define PIOC HC11_REG8(0x02)
#define PORTC HC11_REG8(0x03)
#define PORTB HC11_REG8(0x04)
#define PORTCL HC11_REG8(0x05)
#define DDRC HC11_REG8(0x07)
#define PORTD HC11_REG8(0x08)
#define DDRD HC11_REG8(0x09)
#define PORTE HC11_REG8(0x0A)

/* Timer: free-running counter, input captures, output compares. */
#define CFORC HC11_REG8(0x0B)
#define OC1M HC11_REG8(0x0C)
#define OC1D HC11_REG8(0x0D)
#define TCNT HC11_REG16(0x0E)
#define TIC1 HC11_REG16(0x10)
#define TIC2 HC11_REG16(0x12)
#define TIC3 HC11_REG16(0x14)
#define TOC1 HC11_REG16(0x16)
#define TOC2 HC11_REG16(0x18)
#define TOC3 HC11_REG16(0x1A)
#define TOC4 HC11_REG16(0x1C)
#define TI4O5 HC11_REG16(0x1E)
#define TOC5 TI4O5
#define TIC4 TI4O5
#define TCTL1 HC11_REG8(0x20)
#define TCTL2 HC11_REG8(0x21)
#define TMSK1 HC11_REG8(0x22)
#define TFLG1 HC11_REG8(0x23)
#define TMSK2 HC11_REG8(0x24)
#define TFLG2 HC11_REG8(0x25)
#define PACTL HC11_REG8(0x26)
#define PACNT HC11_REG8(0x27)

/* Serial peripheral interface. */
#define SPCR HC11_REG8(0x28)
#define SPSR HC11_REG8(0x29)
#define SPDR HC11_REG8(0x2A)

/* Serial communications interface (the console on nobusim). */
#define BAUD HC11_REG8(0x2B)
#define SCCR1 HC11_REG8(0x2C)
#define SCCR2 HC11_REG8(0x2D)
#define SCSR HC11_REG8(0x2E)
#define SCDR HC11_REG8(0x2F)

/* Analog-to-digital converter. */
#define ADCTL HC11_REG8(0x30)
#define ADR1 HC11_REG8(0x31)
#define ADR2 HC11_REG8(0x32)
#define ADR3 HC11_REG8(0x33)
#define ADR4 HC11_REG8(0x34)

/* System configuration. */
#define OPTION HC11_REG8(0x39)
#define COPRST HC11_REG8(0x3A)
#define PPROG HC11_REG8(0x3B)
#define HPRIO HC11_REG8(0x3C)
#define INIT HC11_REG8(0x3D)
#define CONFIG HC11_REG8(0x3F)

/* TMSK1 enables and TFLG1 flags: output compares 1-4, input capture 4 or
   output compare 5, input captures 1-3. A flag is cleared by writing 1. */
#define TMSK1_OC1I 0x80
#define TMSK1_OC2I 0x40
#define TMSK1_OC3I 0x20
#define TMSK1_OC4I 0x10
#define TMSK1_I4O5I 0x08
#define TMSK1_IC1I 0x04
#define TMSK1_IC2I 0x02
#define TMSK1_IC3I 0x01
#define TFLG1_OC1F 0x80
#define TFLG1_OC2F 0x40
#define TFLG1_OC3F 0x20
#define TFLG1_OC4F 0x10
#define TFLG1_I4O5F 0x08
#define TFLG1_IC1F 0x04
#define TFLG1_IC2F 0x02
#define TFLG1_IC3F 0x01

/* TMSK2: interrupt enables and the timer prescaler (PR1:PR0 divide the E
   clock by 1, 4, 8, 16; writable only in the first 64 cycles). */
#define TMSK2_TOI 0x80
#define TMSK2_RTII 0x40
#define TMSK2_PAOVI 0x20
#define TMSK2_PAII 0x10
#define TMSK2_PR1 0x02
#define TMSK2_PR0 0x01

/* TFLG2: timer overflow, real-time interrupt, pulse accumulator flags. */
#define TFLG2_TOF 0x80
#define TFLG2_RTIF 0x40
#define TFLG2_PAOVF 0x20
#define TFLG2_PAIF 0x10

/* PACTL: port A directions, pulse accumulator, real-time interrupt rate
   (RTR1:RTR0 give 2^13, 2^14, 2^15, 2^16 E cycles). */
#define PACTL_DDRA7 0x80
#define PACTL_PAEN 0x40
#define PACTL_PAMOD 0x20
#define PACTL_PEDGE 0x10
#define PACTL_DDRA3 0x08
#define PACTL_I4O5 0x04
#define PACTL_RTR1 0x02
#define PACTL_RTR0 0x01

/* SCCR2: SCI interrupt enables, transmitter and receiver enables. */
#define SCCR2_TIE 0x80
#define SCCR2_TCIE 0x40
#define SCCR2_RIE 0x20
#define SCCR2_ILIE 0x10
#define SCCR2_TE 0x08
#define SCCR2_RE 0x04
#define SCCR2_RWU 0x02
#define SCCR2_SBK 0x01

/* SCSR: SCI status. On nobusim TDRE and TC are always set, RDRF while an
   input byte waits, and IDLE once the input has ended. */
#define SCSR_TDRE 0x80
#define SCSR_TC 0x40
#define SCSR_RDRF 0x20
#define SCSR_IDLE 0x10
#define SCSR_OR 0x08
#define SCSR_NF 0x04
#define SCSR_FE 0x02

/* The condition code register: I masks the maskable interrupts, X the
   XIRQ pin (after reset both are set; X can be cleared, never set again). */
#define CCR_S 0x80
#define CCR_X 0x40
#define CCR_H 0x20
#define CCR_I 0x10
#define CCR_N 0x08
#define CCR_Z 0x04
#define CCR_V 0x02
#define CCR_C 0x01

/* Statements, each used as one: hc11_enable_interrupts(); */
#define hc11_enable_interrupts() asm(" cli")
#define hc11_disable_interrupts() asm(" sei")
/* Stacks the registers and waits for an interrupt, whose handler returns
   after it. */
#define hc11_wait() asm(" wai")
/* Lets the XIRQ pin in: clears X, for good. */
#define hc11_enable_xirq() asm(" tpa\n anda #$BF\n tap")

/* A critical section that nests, also in a handler:
       unsigned char s = hc11_critical_begin();
       ... no maskable interrupt comes in here ...
       hc11_critical_end(s);
   begin returns the condition codes and sets I; end puts I back as it was
   in s. */
unsigned char hc11_critical_begin(void);
void hc11_critical_end(unsigned char ccr);

/* Defined by a program that writes the registers only the first 64 cycles
   after reset may write (OPTION, TMSK2's prescaler bits, BPROT, INIT): the
   start-up calls it before it sets up the variables, which it must
   therefore leave alone. */
void hc11_early_init(void);

#endif
