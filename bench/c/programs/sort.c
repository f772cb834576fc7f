/* sort.c: quicksort of 400 ints from a linear congruential sequence, then
   a check that the array is in order and holds the same sum. main returns
   0 when both hold. */
#define COUNT 400

int values[COUNT];

static void swap(int *a, int *b) {
    int t = *a;
    *a = *b;
    *b = t;
}

static void quicksort(int *v, int low, int high) {
    while (low < high) {
        int pivot = v[(low + high) / 2];
        int i = low, j = high;
        while (i <= j) {
            while (v[i] < pivot) i++;
            while (v[j] > pivot) j--;
            if (i <= j) swap(&v[i++], &v[j--]);
        }
        /* The smaller part recursively, the larger one in the loop. */
        if (j - low < high - i) {
            quicksort(v, low, j);
            low = i;
        } else {
            quicksort(v, i, high);
            high = j;
        }
    }
}

int main(void) {
    unsigned seed = 12345u, sum = 0, sorted_sum = 0;
    int i;
    for (i = 0; i < COUNT; i++) {
        seed = seed * 25173u + 13849u;
        values[i] = (int)(seed >> 1) - 16384;
        sum += (unsigned)values[i];
    }
    quicksort(values, 0, COUNT - 1);
    for (i = 0; i < COUNT; i++) {
        if (i > 0 && values[i - 1] > values[i]) return 1;
        sorted_sum += (unsigned)values[i];
    }
    return sorted_sum != sum;
}
