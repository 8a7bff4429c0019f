#include "GlobalSettings.h"

int CGlobalSettings::Load(const char* path)
{
    CFile file;
    if (!file.Open(path, CFile::modeRead))
        return 0;
    CArchive ar(&file, CArchive::load);
    Serialize(ar);
    return 0;
}

int CGlobalSettings::Save(const char* path)
{
    CFile file;
    if (!file.Open(path, CFile::modeCreate | CFile::modeWrite))
        return 0;
    CArchive ar(&file, CArchive::store);
    Serialize(ar);
    return 0;
}

void CGlobalSettings::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        ar << m_bHideQuickHelp << m_bHideCabMessage;
    else
        ar >> m_bHideQuickHelp >> m_bHideCabMessage;
}
