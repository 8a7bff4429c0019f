// From an item of the icon list to its application: hidden applications
// have no item, so the k-th item is the k-th application that is shown.
#ifndef APP_INDEX_H
#define APP_INDEX_H

// isHidden(i) tells whether application i has no icon. Returns the
// application's index, or -1 when item k is past the applications (the
// extra Toolbox and Unlock items).
template <typename IsHidden>
int VisibleIndexToApp(int k, int appCount, IsHidden isHidden)
{
    if (k < 0)
        return -1;
    for (int i = 0; i < appCount; ++i) {
        if (isHidden(i))
            continue;
        if (k == 0)
            return i;
        --k;
    }
    return -1;
}

#endif
