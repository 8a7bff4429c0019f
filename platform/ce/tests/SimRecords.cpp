#include "SimRecords.h"

testing::AssertionResult Recorded(const std::vector<simstate::Record> &records,
                                  const std::wstring &kind, const std::wstring &detail)
{
    for (const simstate::Record &r : records)
        if (r.kind == kind && r.detail == detail)
            return testing::AssertionSuccess();
    return testing::AssertionFailure() << "no record " << testing::PrintToString(kind) << " "
                                       << testing::PrintToString(detail) << " among "
                                       << records.size();
}
