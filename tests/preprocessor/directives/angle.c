#include <a.h>
#include <only2.h>
#include "sub/s.h"
end
