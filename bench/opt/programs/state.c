/* state.c: a state machine reads a command stream ("SET 12", "ADD 5",
   "MUL 3", "GET", comments after '#') byte by byte and runs it on a small
   register file, as a console handler would. */
#include "bench.h"

enum state { IDLE, COMMAND, SPACE, NUMBER, COMMENT, ERROR };
enum command { NONE, SET, ADD, SUB, MUL, GET, CLEAR };

static const char script[] =
    "SET 12\nADD 5\n# a comment\nMUL 3\nGET\nSUB 40\nGET\nCLEAR\nSET 7\nMUL 9\n"
    "ADD 1000\nBAD 3\nGET\nSET 65535\nADD 2\nGET\nMUL 0\nGET\nSUB 1\nGET\n";

struct machine {
    enum state state;
    enum command command;
    /* Three letters and the closing zero; further letters are dropped, so "CLEAR" is kept as
       "CLE". */
    char word[4];
    unsigned char length;
    unsigned value;
    unsigned accumulator;
    unsigned checksum;
    unsigned char errors;
};

struct machine machine;

/* Looks only at the first letter, and at the second to tell SET from SUB. "BAD" starts with no
   known letter and gives NONE. */
static enum command decode(const char *w) {
    switch (w[0]) {
    case 'S': return w[1] == 'E' ? SET : SUB;
    case 'A': return ADD;
    case 'M': return MUL;
    case 'G': return GET;
    case 'C': return CLEAR;
    default: return NONE;
    }
}

static void execute(struct machine *m) {
    switch (m->command) {
    case SET: m->accumulator = m->value; break;
    case ADD: m->accumulator += m->value; break;
    /* Unsigned arithmetic wraps: after MUL 0, SUB 1 leaves the largest unsigned value. */
    case SUB: m->accumulator -= m->value; break;
    case MUL: m->accumulator *= m->value; break;
    /* The shift makes the order of GETs count: in the first round 51 and then 11 give 51 * 2 + 11
       = 113. */
    case GET: m->checksum = (m->checksum << 1) + m->accumulator; break;
    case CLEAR: m->accumulator = 0; break;
    default: m->errors++; break;
    }
}

/* Everything remembered between characters is in *m, so input can arrive one byte at a time. A
   valid command runs only when its newline comes. */
static void step(struct machine *m, char c) {
    switch (m->state) {
    case IDLE:
        if (c == '#') {
            m->state = COMMENT;
        } else if (c >= 'A' && c <= 'Z') {
            m->word[0] = c;
            m->length = 1;
            m->state = COMMAND;
        }
        break;
    case COMMAND:
        if (c >= 'A' && c <= 'Z') {
            if (m->length < 3) m->word[m->length++] = c;
        } else {
            m->word[m->length] = 0;
            m->command = decode(m->word);
            /* Cleared for each command, so that a number from an earlier line cannot leak into one
               without digits. */
            m->value = 0;
            if (m->command == NONE) {
                m->state = ERROR;
            } else if (c == '\n') {
                execute(m);
                m->state = IDLE;
            } else {
                m->state = SPACE;
            }
        }
        break;
    case SPACE:
    case NUMBER:
        if (c >= '0' && c <= '9') {
            /* Builds the number from its leading digit: "12" gives 1, then 1 * 10 + 2 = 12. */
            m->value = m->value * 10 + (unsigned)(c - '0');
            m->state = NUMBER;
        } else if (c == '\n') {
            execute(m);
            m->state = IDLE;
        }
        break;
    case COMMENT:
        if (c == '\n') m->state = IDLE;
        break;
    case ERROR:
        if (c == '\n') {
            /* Counted at the newline, so a rejected line adds one error however long it is. */
            m->errors++;
            m->state = IDLE;
        }
        break;
    }
}

int main(void) {
    int round;
    const char *p;
    for (round = 0; round < 8; round++) {
        /* Only the state is reset; checksum and errors build up over the rounds. The leftover
           accumulator does no harm, as the script begins with SET. */
        machine.state = IDLE;
        for (p = script; *p; p++) step(&machine, *p);
    }
    RESULT(machine.checksum + machine.errors, 0xeb13);
}
