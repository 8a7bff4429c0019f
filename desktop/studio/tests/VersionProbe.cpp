// A program that only carries a version resource: a special build.
int main()
{
    return 0;
}
