	sect 1
_x:
	FDB 1
_c:
	FCB 0
_y:
	FDB 0
_s:
	FDB L1.noname
_big:
	FDB -1
	sect 0
L1.noname:
	FCB 'a,'b,'c,'q,0
