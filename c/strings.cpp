// Interned strings and circular lists.
#include "c/strings.h"

#include <string>

#include <array>
#include <cstring>

#include "c/output.h"
#include "c/tree.h"

namespace {

constexpr std::uint32_t FIRST_BUCKET_COUNT = 1024;  // a power of two
constexpr int POOL_BLOCK = 4096;
constexpr int PREBUILT_NUMBERS = 128;

struct StringEntry {
    const char* text;
    int length;
    std::uint32_t hash;  // kept, so that growing the table needs no texts
    StringEntry* next;
};

// Any fixed, well-mixed table will do: it only spreads the buckets.
constexpr std::array<std::uint32_t, 256> make_scatter() {
    std::array<std::uint32_t, 256> table{};
    std::uint32_t x = 0x9E3779B9u;
    for (auto& entry : table) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        entry = x;
    }
    return table;
}
constexpr std::array<std::uint32_t, 256> scatter = make_scatter();

// Every character moves every bit of the hash: names that differ anywhere,
// not only in their last characters, spread over the buckets.
std::uint32_t hash_of(const char* s, int n) {
    std::uint32_t h = 2166136261u;
    for (int i = 0; i < n; ++i) h = (h ^ scatter[static_cast<unsigned char>(s[i])]) * 16777619u;
    return h ^ (h >> 15);
}

// The texts "0" to "127", which label and temporary names use constantly;
// they never reach the hash table.
constexpr std::array<std::array<char, 4>, PREBUILT_NUMBERS> make_number_texts() {
    std::array<std::array<char, 4>, PREBUILT_NUMBERS> texts{};
    for (int n = 0; n < PREBUILT_NUMBERS; ++n) {
        int i = 0;
        if (n >= 100) texts[n][i++] = static_cast<char>('0' + n / 100);
        if (n >= 10) texts[n][i++] = static_cast<char>('0' + n / 10 % 10);
        texts[n][i] = static_cast<char>('0' + n % 10);
    }
    return texts;
}
constexpr std::array<std::array<char, 4>, PREBUILT_NUMBERS> number_texts = make_number_texts();

// The string table, the pool its texts are copied into, and the list
// nodes given back for reuse.
struct StringTable {
    // The table doubles when it holds more entries than buckets, so that
    // chains stay short however many texts there are.
    StringEntry** string_buckets;
    std::uint32_t bucket_count;
    std::uint32_t entry_count;
    char* pool_next;  // next free byte of the current pool block
    char* pool_end;
    ListNode* free_list_nodes;
};
StringTable strings;

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The pre-built text of a canonical decimal number 0-127, or null.
const char* prebuilt_number(const char* s, int n) {
    if (n < 1 || n > 3 || (n > 1 && s[0] == '0')) return nullptr;
    int value = 0;
    for (int i = 0; i < n; ++i) {
        if (!is_digit(s[i])) return nullptr;
        value = value * 10 + (s[i] - '0');
    }
    return value < PREBUILT_NUMBERS ? number_texts[value].data() : nullptr;
}

char* pool_copy(const char* s, int n) {
    if (strings.pool_end - strings.pool_next < n + 1) {
        int size = ((n + 7) & ~7) + POOL_BLOCK;
        strings.pool_next = static_cast<char*>(allocate(static_cast<std::size_t>(size), memory.permanent_arena));
        strings.pool_end = strings.pool_next + size;
    }
    char* copy = strings.pool_next;
    std::memcpy(copy, s, static_cast<std::size_t>(n));
    copy[n] = 0;
    strings.pool_next += n + 1;
    return copy;
}

StringEntry** new_buckets(std::uint32_t count) {
    return allocate_array<StringEntry*>(count, memory.permanent_arena);
}

// The old bucket array stays behind in the permanent arena: the arrays
// double, so all of them together take twice the last one.
void grow_table() {
    std::uint32_t count = 2 * strings.bucket_count;
    StringEntry** buckets = new_buckets(count);
    for (std::uint32_t i = 0; i < strings.bucket_count; ++i) {
        for (StringEntry* e = strings.string_buckets[i]; e != nullptr;) {
            StringEntry* next = e->next;
            StringEntry*& head = buckets[e->hash & (count - 1)];
            e->next = head;
            head = e;
            e = next;
        }
    }
    strings.string_buckets = buckets;
    strings.bucket_count = count;
}

}  // namespace

void reset_strings() { strings = StringTable{}; }

const char* intern(const char* s, int n) {
    if (s == nullptr) return nullptr;
    if (const char* number = prebuilt_number(s, n)) return number;
    std::uint32_t h = hash_of(s, n);
    if (strings.string_buckets == nullptr) {
        strings.string_buckets = new_buckets(FIRST_BUCKET_COUNT);
        strings.bucket_count = FIRST_BUCKET_COUNT;
    }
    for (StringEntry* e = strings.string_buckets[h & (strings.bucket_count - 1)]; e != nullptr; e = e->next)
        if (e->hash == h && e->length == n && std::memcmp(e->text, s, static_cast<std::size_t>(n)) == 0)
            return e->text;
    if (strings.entry_count >= strings.bucket_count) grow_table();
    auto* entry = allocate_record<StringEntry>(memory.permanent_arena);
    entry->text = pool_copy(s, n);
    entry->length = n;
    entry->hash = h;
    StringEntry*& bucket = strings.string_buckets[h & (strings.bucket_count - 1)];
    entry->next = bucket;
    bucket = entry;
    ++strings.entry_count;
    return entry->text;
}

const char* intern_cstring(const char* s) {
    return s == nullptr ? nullptr : intern(s, static_cast<int>(std::strlen(s)));
}

const char* intern_number(std::int16_t n) {
    if (n >= 0 && n < PREBUILT_NUMBERS) return number_texts[n].data();
    return format_string("%d", n);  // interned; -32768 prints whole
}

const char* intern_count(std::int32_t n) {
    if (n < PREBUILT_NUMBERS) return number_texts[n].data();
    std::string text = std::to_string(n);
    return intern(text.data(), static_cast<int>(text.size()));
}

ListNode* list_append(void* item, ListNode* list) {
    ListNode* node = strings.free_list_nodes;
    if (node != nullptr)
        strings.free_list_nodes = node->link;
    else
        node = allocate_record<ListNode>(memory.permanent_arena);
    node->item = item;
    if (list == nullptr) {
        node->link = node;
    } else {
        node->link = list->link;
        list->link = node;
    }
    return node;
}

int list_length(const ListNode* list) {
    if (list == nullptr) return 0;
    int n = 0;
    const ListNode* p = list;
    do {
        ++n;
        p = p->link;
    } while (p != list);
    return n;
}

void** list_to_array(ListNode* list, void** array) {
    if (array == nullptr)
        array = allocate_array<void*>(static_cast<std::size_t>(list_length(list)) + 1, memory.function_arena);
    int i = 0;
    if (list != nullptr) {
        ListNode* p = list->link;  // the first node
        list->link = nullptr;      // cut the circle; the nodes go back one by one
        while (p != nullptr) {
            ListNode* next = p->link;
            array[i++] = p->item;
            p->link = strings.free_list_nodes;
            strings.free_list_nodes = p;
            p = next;
        }
    }
    array[i] = nullptr;
    return array;
}
