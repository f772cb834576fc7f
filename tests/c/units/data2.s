	sect 1
_a.data2:
	FDB 1
_b.data2:
	FDB 2
	sect 0
_c.data2:
	FCB 'c,'o,'n,'s,'t,0
_d.data2:
	FCB 'm,'o,'r,'e,0
	sect 1
_e:
	FDB 3
	sect 0
_f:
	FDB 4
	sect 1
_fl:
	FDB 0x3fc0
	FDB 0x0
_db:
	FDB 0xc000
	FDB 0x0
_wide_init:
	FCB 1
	RMB 32767
	RMB 232
_two:
	FCB 120
	RMB 1
	sect 1
_wide_area:
	RMB 32767
	RMB 7233
	sect 0
