	sect 1
_after:
	FDB 1
	sect 1
_top:
	RMB 255
