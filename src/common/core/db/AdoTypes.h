#pragma once
// Field type codes as the windows branch on them (find and filter dialogs,
// code-list form). Values are the classic data-access codes the windows test.

namespace ado
{
enum DataType : int {
    adEmpty = 0,
    adSmallInt = 2,
    adInteger = 3,
    adSingle = 4,
    adDouble = 5,
    adCurrency = 6,
    adDate = 7,
    adBSTR = 8,
    adBoolean = 11,
    adVariant = 12,
    adDecimal = 14,
    adTinyInt = 16,
    adUnsignedTinyInt = 17,
    adBigInt = 20,
    adChar = 129,
    adWChar = 130,
    adNumeric = 131,
    adDBDate = 133,
    adDBTimeStamp = 135,
    adChapter = 136,
    adVarChar = 200,
    adLongVarChar = 201,
    adVarWChar = 202,
    adLongVarWChar = 203,
};

inline bool isTextType(int t)
{
    return t == adBSTR || t == adChar || t == adWChar || t == adVarChar || t == adLongVarChar ||
           t == adVarWChar || t == adLongVarWChar;
}
inline bool isDateType(int t)
{
    return t == adDate || t == adDBDate || t == adDBTimeStamp;
}
inline bool isNumericType(int t)
{
    return t == adSmallInt || t == adInteger || t == adSingle || t == adDouble || t == adCurrency ||
           t == adDecimal || t == adTinyInt || t == adUnsignedTinyInt || t == adBigInt || t == adNumeric;
}
} // namespace ado
