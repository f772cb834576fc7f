	sect 1
_s:
	FDB 2
	sect 1
_o:
	RMB 4
_n:
	RMB 2
	sect 0
