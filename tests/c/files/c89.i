static inline int twice(int x) { return 2 * x; }
static __inline int thrice(int x) { return 3 * x; }
int f(int n) {
    int sum = twice(n);
    sum += thrice(n);
    int more = sum;
    for (int i = 0; i < n; ++i) more += i;
    for (sum = 0; sum < 3; ++sum) more += sum;
    return more;
}
