#pragma once

namespace db {

class Field;

// A field whose zero is a value read, not "none": a course of 0° (due north), a
// counter at zero, a depth a sounder gave as 0. A picture that shows zero as blank
// (the 'b' of "@n6.2b") shows such a zero as any other figure, wherever the field
// is shown through its picture: lists, forms and reports alike. Given the field that
// says whether the reading was taken at all (a course's distance to the next point:
// no leg, no course), the zero is shown only while that one is not zero or blank.
//
// Only addresses are kept, so declarations may run before the fields they name are
// constructed; a declaration of a report's own variable lasts as long as the object.
class ZeroIsAReading {
public:
    explicit ZeroIsAReading(const Field& field, const Field* takenWhen = nullptr);
    ~ZeroIsAReading();
    ZeroIsAReading(const ZeroIsAReading&) = delete;
    ZeroIsAReading& operator=(const ZeroIsAReading&) = delete;

private:
    const Field* field_;
};

// Whether the field's zero is to be shown now: it is declared a reading, and the
// reading was taken (its taken-when field, in its buffer now, is not zero or blank).
bool showsItsZero(const Field& field);
// Whether the field is declared a reading at all, taken or not.
bool isDeclaredReading(const Field& field);

} // namespace db
