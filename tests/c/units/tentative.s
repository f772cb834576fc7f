	sect 0
_use:
	sect 1
_later:
	FDB 3
	sect 1
_x:
	RMB 2
