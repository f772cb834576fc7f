/* a header with a fault */
int table[-1];
