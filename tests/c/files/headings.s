	sect 1
_x:
	FDB 1
_c:
	FCB 0
_y:
	FDB 0
_s:
	FDB L1.headings
_big:
	FDB -1
	sect 0
L1.headings:
	FCB 'a,'b,'c,'q,0
