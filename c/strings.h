// Interned strings and circular lists.
//
// Every text the compiler keeps is interned: stored once for the whole run,
// so equal texts are the same pointer and can be compared and hashed by
// address.
#pragma once

#include <cstdint>

// Forgets every interned text and the list nodes kept for reuse.
void reset_strings();

// n characters (they may include zero bytes); null gives null.
const char* intern(const char* s, int n);
const char* intern_cstring(const char* s);
const char* intern_number(std::int16_t n);
// The name of a generated label or symbol: its number (not negative) as
// written in the assembly text.
const char* intern_count(std::int32_t n);

// A circular list addressed by its last node, whose link is the first node.
// The empty list is null.
struct ListNode {
    void* item;
    ListNode* link;
};

ListNode* list_append(void* item, ListNode* list);
int list_length(const ListNode* list);
// Copies the items in order into `array` (or a new function-arena array of
// length + 1 when it is null), ends them with a null pointer, gives the
// nodes back for reuse, and returns the array.
void** list_to_array(ListNode* list, void** array);
