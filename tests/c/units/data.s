	sect 1
_s.data:
	FDB 5
_exact:
	FCB 'a,'b,'c
_wide:
	FCB 'a,'b,0
	RMB 2
_open:
	FCB 'h,'e,'l,'l,'o,0
_pair:
	FCB 'a,'b
	RMB 2
_counted:
	FDB 1
	FDB 2
	FDB 3
	sect 0
_bytes:
	FCB 1,2
	FCB 3
_ro.data:
	FDB 10
	FDB -1
	FDB -1
	sect 1
_big:
	FDB 0xffff
_high:
	FCB 200
_x:
	FCB 1
	RMB 1
	FDB 2
_u:
	FDB 7
	RMB 2
_grid:
	FDB 1
	FDB 2
	FDB 3
	FDB 4
_p:
	FDB _g
_q:
	FDB _ro.data+2
_text:
	FDB L2.data
_back:
	FDB _counted-2
_many:
	FCB 1
	RMB 1
	FDB 2
	FCB 3
	RMB 1
	FDB 4
_fp:
	FDB 0x0
	sect 1
_g:
	RMB 2
	sect 0
L2.data:
	FCB 'h,'i,0
