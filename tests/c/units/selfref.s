	sect 1
_s:
	FDB 2
	sect 1
_n:
	RMB 2
