#ifndef TREVALO_ENGINES_LINEAR_ROW_MATRIX_H
#define TREVALO_ENGINES_LINEAR_ROW_MATRIX_H

#include <cstdint>

// A dense matrix stored as an array of owned rows; the integer and the real
// matrices of the simplex solver are its two kinds.
template <class T>
struct t_row_matrix {
    int32_t rows;
    int32_t cols;
    T** data;  // rows arrays of cols entries; null when empty

    t_row_matrix() : rows(0), cols(0), data(nullptr) {}
    ~t_row_matrix() { clear(); }

    // Releases what the matrix holds, then makes rows zero-filled rows of
    // cols entries; no data when either size is 0 or less.
    void allocate(int32_t row_count, int32_t col_count)
    {
        clear();
        if (row_count <= 0 || col_count <= 0)
            return;
        data = new T*[row_count];
        for (int32_t r = 0; r < row_count; ++r)
            data[r] = new T[col_count]();
        rows = row_count;
        cols = col_count;
    }

    // Releases every row and the row array; both sizes 0.
    void clear()
    {
        if (data) {
            for (int32_t r = 0; r < rows; ++r)
                delete[] data[r];
            delete[] data;
        }
        data = nullptr;
        rows = 0;
        cols = 0;
    }

    t_row_matrix(const t_row_matrix&) = delete;
    t_row_matrix& operator=(const t_row_matrix&) = delete;
};

#endif
