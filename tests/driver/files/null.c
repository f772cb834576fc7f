/* Dereferences a null pointer on line 5. */
int main(void)
{
    int *p = 0;
    return *p;
}
