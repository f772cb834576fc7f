/*
 * Assertions that are true, false and empty, followed by ordinary text.
 */
#assert 1 + 1 == 2
#assert 0
#assert
ok
