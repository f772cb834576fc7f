	sect 0
_helper:
;       a -> 2,x
	tsx
	ldd #3
	ldy 2,x
	jsr  __muli
	rts
L1.handlers:
*@frame _helper 0 calls __muli
_tick.handlers:
;   local -> 2,x
	pshx
	pshx
	tsx
	ldd  _count
	std 0,x
	jsr  _helper
	tsx
	std 2,x
	cpd #9
	ble  L3.handlers
	pulx
	pulx
	rti
L3.handlers:
	ldd 2,x
	ldy #5
	jsr  __divi
	std  _count
	pulx
	pulx
	rti
L2.handlers:
*@frame _tick.handlers 4 interrupt calls _helper __divi
__vector_rti	equ	_tick.handlers
_compare:
	ldd  _count
	addd #1
	std  _count
	rti
L5.handlers:
*@frame _compare 0 interrupt calls
__vector_toc5	equ	_compare
_fallback:
	rti
L6.handlers:
*@frame _fallback 0 interrupt calls
__vector_default	equ	_fallback
_calls:
	pshx
	tsx
	ldy  _indirect
	jsr 0,y
	tsx
	ldd #2
	std 0,x
	jsr  _helper
	tsx
 jsr _extra

	ldy  _indirect
	jsr 0,y
	tsx
	pulx
	rts
L7.handlers:
*@frame _calls 2 calls * _helper _extra
_late:
;       t -> 2,x
;       x -> 6,x
	pshx
	pshx
	tsx
	ldd 6,x
	cpd #0
	beq  L9.handlers
	ldd #1
	pulx
	pulx
	rts
L9.handlers:
	ldd 6,x
	std 0,x
	addd #1
	pshb
	psha
	ldd 0,x
	addd #2
	xgdy
	pula
	pulb
	jsr  __muli
	std 2,x
	pulx
	pulx
	rts
L8.handlers:
*@frame _late 6 calls __muli
	sect 1
_indirect:
	RMB 2
_count:
	RMB 2
	sect 0
