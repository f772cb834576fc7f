/* setjmp.h: non-local jumps. A jmp_buf holds the stack pointer and the
   return address of a setjmp call; longjmp goes back to it while the
   function that called setjmp is still running. As C89 says, a local
   variable of that function that changed after setjmp has its new value
   after the jump only when it is volatile. */
#ifndef _SETJMP_H
#define _SETJMP_H

typedef unsigned int jmp_buf[2];

int setjmp(jmp_buf env);
/* Makes setjmp return value, or 1 when value is 0. */
void longjmp(jmp_buf env, int value);

#define setjmp(env) setjmp(env)

#endif
