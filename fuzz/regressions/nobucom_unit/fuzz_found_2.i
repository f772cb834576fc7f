
void ur= "abc¢
