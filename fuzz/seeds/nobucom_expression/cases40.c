/* Conditionals whose arms differ in type or are void; (void)0 cannot serve as a condition. */
x ? cip : p;
x ? p : cp;
(void)0 ? x : y;
x ? fvoid() : fvoid();
!x;
x && y
