	sect 1
_ext:
	FDB 1
_ext:
	FDB 2
	sect 0
_main:
*@frame _main 0 calls
	sect 1
_other:
	RMB 1
_x:
	RMB 2
_n:
	RMB 2
_s1.declerro:
	RMB 2
_dup:
	RMB 1
_lc:
	RMB 2
_anon:
	RMB 2
_t:
	RMB 4
_a:
	RMB 2
_r:
	RMB 2
_sf:
	RMB 2
	sect 0
