*cip = 1;
x +;
(x;
x);
);
* ;;
x ? y;
x ? y :
