#include <env.h>
