/* Sets two #error directives, one with text and one bare, between plain lines. */
before
#error  stop: "it's" 12 /* comment */ here  
#if 1
#error
#endif
after
