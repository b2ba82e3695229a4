#ifndef TREVALO_ENGINES_LINEAR_REAL_MATRIX_H
#define TREVALO_ENGINES_LINEAR_REAL_MATRIX_H

#include <cstdint>

// A dense matrix of doubles stored as an array of owned rows.
struct t_real_matrix {
    int32_t rows;
    int32_t cols;
    double** data;  // rows arrays of cols entries; null when empty

    t_real_matrix() : rows(0), cols(0), data(nullptr) {}
    ~t_real_matrix() { clear(); }

    // Releases what the matrix holds, then makes rows zero-filled rows of
    // cols entries; no data when either size is 0 or less.
    void allocate(int32_t row_count, int32_t col_count);
    // Releases every row and the row array; both sizes 0.
    void clear();

    t_real_matrix(const t_real_matrix&) = delete;
    t_real_matrix& operator=(const t_real_matrix&) = delete;
};

#endif
