	sect 1
_two:
	FCB 'a,'b,'c,0
_s:
	FDB 1
	RMB 2
_x:
	FDB 1
_y:
	FDB 2
_z:
	FDB 1
	FDB 2
	FDB 3
_w:
_bad:
	FDB 0x0
_nonconst:
	FDB 0
_bits:
	FCB 96
	RMB 1
_arr:
	FDB 5
	RMB 4
_bu:
	FCB 32
	RMB 1
_bv:
	FCB 0
	RMB 1
	sect 1
_ok:
	RMB 2
_g:
	RMB 2
	sect 0
