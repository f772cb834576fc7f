	sect 1
_ok:
	FDB 1
