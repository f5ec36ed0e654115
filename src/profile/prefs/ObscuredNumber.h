#pragma once
// A number held in memory masked with a per-instance key, so a memory scanner searching for a
// currency's value does not find it. Reads give the plain value; it changes nothing stored.
#include <bit>
#include <cstdint>
#include <type_traits>

namespace game {

namespace obscured_detail {
uint64_t NextMask();
template <class T>
using Bits = std::conditional_t<sizeof(T) == 8, uint64_t, uint32_t>;
}  // namespace obscured_detail

template <class T>
requires std::is_arithmetic_v<T> &&(sizeof(T) == 4 || sizeof(T) == 8) class ObscuredNumber {
public:
    using Bits = obscured_detail::Bits<T>;

    ObscuredNumber(T value = T{}) : mask_(static_cast<Bits>(obscured_detail::NextMask())) { Store(value); }
    ObscuredNumber& operator=(T value) {
        Store(value);
        return *this;
    }
    T Get() const { return std::bit_cast<T>(static_cast<Bits>(masked_ ^ mask_)); }
    operator T() const { return Get(); }

private:
    void Store(T value) { masked_ = std::bit_cast<Bits>(value) ^ mask_; }

    Bits mask_;
    Bits masked_ = 0;
};

}  // namespace game
