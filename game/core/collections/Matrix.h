#pragma once
#include <algorithm>
#include <vector>

// A fixed rows-by-columns grid, row-major. Reads outside it give the default; writes
// outside it are ignored.
template <typename T>
class Matrix
{
public:
    Matrix(int i_Rows, int i_Columns)
        : m_Values(static_cast<size_t>(std::max(i_Rows, 0)) * static_cast<size_t>(std::max(i_Columns, 0))),
          m_Rows(std::max(i_Rows, 0)), m_Columns(std::max(i_Columns, 0)) {}

    int Rows() const { return m_Rows; }
    int Columns() const { return m_Columns; }
    int Size() const { return m_Rows * m_Columns; }

    T operator[](int i_Index) const { return Get(i_Index); }
    T Get(int i_Index) const { return InRange(i_Index) ? m_Values[static_cast<size_t>(i_Index)] : T{}; }
    void Set(int i_Index, const T& i_Value)
    {
        if (InRange(i_Index))
            m_Values[static_cast<size_t>(i_Index)] = i_Value;
    }
    T Get(int i_Row, int i_Column) const { return InRange(i_Row, i_Column) ? Get(i_Row * m_Columns + i_Column) : T{}; }
    void Set(int i_Row, int i_Column, const T& i_Value)
    {
        if (InRange(i_Row, i_Column))
            Set(i_Row * m_Columns + i_Column, i_Value);
    }
    void Reset(const T& i_Value) { std::fill(m_Values.begin(), m_Values.end(), i_Value); }

private:
    bool InRange(int i_Index) const { return i_Index >= 0 && i_Index < Size(); }
    bool InRange(int i_Row, int i_Column) const { return i_Row >= 0 && i_Row < m_Rows && i_Column >= 0 && i_Column < m_Columns; }

    std::vector<T> m_Values;
    int m_Rows;
    int m_Columns;
};
