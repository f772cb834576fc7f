* The critical section, both ends in one module: a program that begins one
* ends it too.
*
* unsigned char hc11_critical_begin(void): the condition codes as they were,
* then I set: no maskable interrupt comes in until hc11_critical_end.
_hc11_critical_begin tpa
        sei
        tab
        clra
        rts
*@frame _hc11_critical_begin 0 calls

* void hc11_critical_end(unsigned char ccr): I back as it is in ccr; a
* section that began with I set (nested, or in a handler) leaves it set.
_hc11_critical_end tsy
        ldab    3,y
        bitb    #CRT_CCR_I
        bne     masked.critical
        cli
        rts
masked.critical sei
        rts
*@frame _hc11_critical_end 0 calls
