#include "raster/zbm_support.h"

#include "raster/zor_bitmap.h"

#include <algorithm>
#include <cstring>

int bitmap_pack_rgb(int red, int green, int blue)
{
    return (red & 0xFF) * 65536 + (green & 0xFF) * 256 + (blue & 0xFF);
}

void bitmap_spline_second_derivatives(const int* x, const int* y, int n, double* y2)
{
    if (n <= 0)
        return;
    std::fill(y2, y2 + n, 0.0);
    if (n < 2)
        return;
    for (int i = 1; i < n; ++i)
        if (x[i] <= x[i - 1])
            return;
    // The working array is as long as the knots ask.
    std::vector<double> u(static_cast<std::size_t>(n), 0.0);
    for (int i = 1; i < n - 1; ++i) {
        const double sig = static_cast<double>(x[i] - x[i - 1]) / (x[i + 1] - x[i - 1]);
        const double p = sig * y2[i - 1] + 2.0;
        y2[i] = (sig - 1.0) / p;
        const double d = static_cast<double>(y[i + 1] - y[i]) / (x[i + 1] - x[i]) -
                         static_cast<double>(y[i] - y[i - 1]) / (x[i] - x[i - 1]);
        u[std::size_t(i)] = (6.0 * d / (x[i + 1] - x[i - 1]) - sig * u[std::size_t(i - 1)]) / p;
    }
    y2[n - 1] = 0;
    for (int k = n - 2; k >= 0; --k)
        y2[k] = y2[k] * y2[k + 1] + u[std::size_t(k)];
}

void bitmap_clear_color_tables(uint8_t* red, uint8_t* green, uint8_t* blue)
{
    std::memset(red, 0, 256);
    std::memset(green, 0, 256);
    std::memset(blue, 0, 256);
}

zor_boolean bitmap_invert_bytes(uint8_t* bytes, int n)
{
    for (int i = 0; i < n; ++i)
        bytes[i] = static_cast<uint8_t>(bytes[i] ^ 0xFF);
    return true;
}

zor_boolean Zor_bitmap::set_pixel(int x, int y, int index)
{
    // One byte a pixel is the layout of 8-bit images; on another depth the
    // byte at x + y * w is not that pixel, so nothing is written there.
    if (!valid() || depth != 8 || x < 0 || y < 0 || x >= w || y >= h)
        return false;
    pic[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)] =
        static_cast<uint8_t>(index & 0xFF);
    return true;
}
