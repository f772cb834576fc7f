/*
 * One unknown directive, followed by text that shows whether processing continues.
 */
#foo
ok
