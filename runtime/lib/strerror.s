* strerror.s: strerror.c compiled by nobucom.
	sect 0
_strerror:
;       n -> 4,x
	pshx
	tsx
	ldd 4,x
	std 0,x
	cpd #33
	beq  L6._lstrerror
	ldd 0,x
	cpd #34
	beq  L8._lstrerror
	ldd 0,x
	cpd #34
	bgt  L2._lstrerror
	ldd 4,x
	cpd #0
	beq  L4._lstrerror
	jmp  L2._lstrerror
L6._lstrerror:
	ldd #L7._lstrerror
	pulx
	rts
L8._lstrerror:
	ldd #L9._lstrerror
	pulx
	rts
L2._lstrerror:
	ldd #L10._lstrerror
	pulx
	rts
L4._lstrerror:
	ldd #L5._lstrerror
	pulx
	rts
L1._lstrerror:
*@frame _strerror 2 calls
	sect 0
L10._lstrerror:
	FCB 'u,'n,'k,'n,'o,'w,'n,32,'e,'r,'r,'o,'r,0
L9._lstrerror:
	FCB 'r,'e,'s,'u,'l,'t,32,'o,'u,'t,32,'o,'f,32,'r,'a
	FCB 'n,'g,'e,0
L7._lstrerror:
	FCB 'a,'r,'g,'u,'m,'e,'n,'t,32,'o,'u,'t,32,'o,'f,32
	FCB 'd,'o,'m,'a,'i,'n,0
L5._lstrerror:
	FCB 'n,'o,32,'e,'r,'r,'o,'r,0
