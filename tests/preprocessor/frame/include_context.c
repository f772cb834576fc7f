/* Declarations stand before and after an include whose header has a faulty #if. */
int main;
#include "bad.h"
int after;
