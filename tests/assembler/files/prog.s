; a small program as the compiler writes it
	sect 0
_main:
	ldx #table
	ldab #count
loop	ldaa 0,x
	staa buffer
	inx
	decb
	bne loop
	ldy #buffer
	bset 0,y $80
	brclr 0,y $01 done
	jsr _helper
done	rts
_helper:
	ldd >buffer
	addd #1
	std buffer
	cpd 2,y
	rts
	sect 1
buffer	rmb 2
	sect 0
table	fcb 1,2,3,4,5,6,7,8,9,10
count	equ *-table
msg	fcc "Hello, world"
	fdb _main,_helper,table
	page
	opt cre
	org $FFFE
	fdb _start
