#pragma once

#include <QString>

// The two pictures that tell a planned work done late from one done on time, in the
// work change form and the plan's listings and task sheets. They ship with the
// program; a name finds its picture whatever the case of its letters.
namespace works {

inline constexpr const char* kLatePicture = "Trffc10c.jpg";
inline constexpr const char* kOnTimePicture = "okay.jpg";

// The path of a shipped picture by its file name ("Trffc10c.jpg", "trffc10c.jpg",
// "okay.jpg"); empty for a name that is none of them.
QString planPicturePath(const QString& fileName);

// The picture of a planned work done late or on time.
inline QString latePicturePath(bool late)
{
    return planPicturePath(QString::fromLatin1(late ? kLatePicture : kOnTimePicture));
}

} // namespace works
