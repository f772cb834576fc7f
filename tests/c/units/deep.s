	sect 1
_after:
	FDB 1
	sect 1
_stars:
	RMB 2
_top:
	RMB 255
	sect 0
