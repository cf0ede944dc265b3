// Only there to make the precompiled Qt headers that the tests share.
int main()
{
    return 0;
}
