/* fold_shared_address.c: a[i] &= 0 and a[i] %= 1 where the index holds a
   ?:, a comparison or a || (an &&). Folding x & 0 (or x % 1) to 0
   discards x, and the discard of the ?: rewrites that tree in place (its
   arms and its temporary go). The compound assignment shares the address
   between its load and its store, so the store's index is left without
   them: "compiler error in xlat11 -- error at 284" (351 in other forms,
   and "compiler error in dag--assertion failure at line 430" when the ||
   has a side effect). Found by diffgen. */
int a[4] = {1, 2, 3, 4};

static void and_zero(int k) { a[k ? 1 : 2] &= 0; }

static void mod_one(int k) { a[k >= 2] %= 1; }

static int or_index(int k) {
    int l = 1;
    a[k || l--] &= 0;
    return l;
}

int main(void) {
    and_zero(1);
    mod_one(5);
    mod_one(0);
    if (a[0] != 0 || a[1] != 0 || a[2] != 3 || a[3] != 4) return 1;
    a[1] = 7;
    return or_index(0) != 0 || a[1] != 0;
}
