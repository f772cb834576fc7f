* code_after.s: code with no section of its own, after a C unit.
_code_after:
	ldd	#42
	rts
