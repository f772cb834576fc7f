* Assembled before vectors.s: the program sets __vector_default.
WITH_DEFAULT equ 1
