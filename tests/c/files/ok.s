	sect 1
_ok:
	FDB 1
	sect 1
L2.ok:
	RMB 2
	sect 0
L3.ok:
	FDB 0x0
L4.ok:
	RMB 2
	FDB 0x0
L5.ok:
	RMB 4
	sect 1
L1.ok:
	FDB 0x0
	FDB 0x1
	FDB L2.ok
	FDB L4.ok
	FDB L3.ok
	FDB 0x0
	FDB L5.ok
	sect 0
