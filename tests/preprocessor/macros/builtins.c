/* Line numbers read directly, through a macro, and around a call spread over several lines. */
#define LINE __LINE__
first __LINE__
LINE
#define CALL(x) x __LINE__
CALL(
1
)
last __LINE__ __FILE__
