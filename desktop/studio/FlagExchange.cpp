#include "FlagExchange.h"

void DDX_Flag(CDataExchange* pDX, int id, int32_t& flag)
{
    if (!pDX->m_bSaveAndValidate && (flag < 0 || flag > 2))
        flag = 1;
    DDX_Check(pDX, id, flag);
}
