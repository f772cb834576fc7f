a

#pragma page 2
b
#pragma  x /* c */ y
#pragma last
