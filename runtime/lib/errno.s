* errno.s: errno.c compiled by nobucom.
	sect 1
_errno:
	RMB 2
	sect 0
