#pragma once
#include "Engine/Helpers/Vectors.h"

namespace engine {

/// An axis-aligned box that holds copies of its position and size and hands
/// out copies. Width is the size's x, height its y, length its z.
class Box3D {
public:
    Box3D() = default;
    Box3D(const Vector3* position, const Vector3* size) {
        if (position) m_position = *position;
        if (size) m_size = *size;
    }
    /// A copy holds its own vectors, whatever the original held.
    Box3D(const Box3D& o) : m_size(*o.m_sizeAt), m_position(*o.m_positionAt) {}
    Box3D& operator=(const Box3D& o) {
        *m_sizeAt = *o.m_sizeAt;
        *m_positionAt = *o.m_positionAt;
        return *this;
    }
    virtual ~Box3D() = default;

    Vector3 min() const { return *m_positionAt; }
    Vector3 position() const { return *m_positionAt; }
    Vector3 size() const { return *m_sizeAt; }
    Vector3 max() const { return m_positionAt->add(*m_sizeAt); }
    /// Stores copies (into the held vectors of a Box3DNoMem).
    void setPosition(const Vector3& p) { *m_positionAt = p; }
    void setSize(const Vector3& s) { *m_sizeAt = s; }

    double x() const { return m_positionAt->x; }
    double y() const { return m_positionAt->y; }
    double z() const { return m_positionAt->z; }
    void setX(double v) { m_positionAt->x = v; }
    void setY(double v) { m_positionAt->y = v; }
    void setZ(double v) { m_positionAt->z = v; }
    double width() const { return m_sizeAt->x; }
    double height() const { return m_sizeAt->y; }
    double length() const { return m_sizeAt->z; }
    void setWidth(double v) { m_sizeAt->x = v; }
    void setHeight(double v) { m_sizeAt->y = v; }
    void setLength(double v) { m_sizeAt->z = v; }

    bool isPointInside(const Vector3& p, bool inclusive = true) const;
    /// Overlap on all three axes, as BoundingBox3D tests it (with this box's
    /// own naming: height along y, length along z).
    bool isBoxIntersecting(const Box3D& other, bool inclusive = true) const;

protected:
    Box3D(Vector3& position, Vector3& size) : m_sizeAt(&size), m_positionAt(&position) {}
    Vector3 m_size;
    Vector3 m_position;
    /// The vectors the box reads: its own, or a Box3DNoMem's caller's.
    Vector3* m_sizeAt = &m_size;
    Vector3* m_positionAt = &m_position;
};

/// A Box3D over the caller's vectors: nothing is copied on construction or
/// on reading, so changing the vectors moves or resizes the box.
class Box3DNoMem : public Box3D {
public:
    Box3DNoMem(Vector3& position, Vector3& size) : Box3D(position, size) {}
    const Vector3& min() const { return *m_positionAt; }
    const Vector3& position() const { return *m_positionAt; }
    const Vector3& size() const { return *m_sizeAt; }
};

/// Six reals, read through out-arguments into the caller's vectors: no
/// allocation. Width along x, length along y, height along z.
class BoundingBox3D {
public:
    BoundingBox3D() = default;
    BoundingBox3D(const Vector3* position, const Vector3* size) {
        if (position) setPosition(position->x, position->y, position->z);
        if (size) setSize(size->x, size->y, size->z);
    }
    virtual ~BoundingBox3D() = default;

    static BoundingBox3D createFromTwoPoints(const Vector3& a, const Vector3& b);
    static BoundingBox3D createFromPosSize(double x, double y, double z, double w, double l, double h) {
        BoundingBox3D b;
        b.m_x = x;
        b.m_y = y;
        b.m_z = z;
        b.m_width = w;
        b.m_length = l;
        b.m_height = h;
        return b;
    }

    void getMin(Vector3& out) const { out.setValues(m_x, m_y, m_z); }
    void getPosition(Vector3& out) const { out.setValues(m_x, m_y, m_z); }
    void getMax(Vector3& out) const { out.setValues(m_x + m_width, m_y + m_length, m_z + m_height); }
    void getSize(Vector3& out) const { out.setValues(m_width, m_length, m_height); }

    double x() const { return m_x; }
    double y() const { return m_y; }
    double z() const { return m_z; }
    double width() const { return m_width; }
    double length() const { return m_length; }
    double height() const { return m_height; }
    void setX(double v) { m_x = v; }
    void setY(double v) { m_y = v; }
    void setZ(double v) { m_z = v; }
    void setWidth(double v) { m_width = v; }
    void setLength(double v) { m_length = v; }
    void setHeight(double v) { m_height = v; }
    virtual void setPosition(double x, double y, double z) {
        m_x = x;
        m_y = y;
        m_z = z;
    }
    void setSize(double w, double l, double h) {
        m_width = w;
        m_length = l;
        m_height = h;
    }

    bool isPointInside(const Vector3& p, bool inclusive = true) const;
    bool isBoxIntersecting(const BoundingBox3D& other, bool inclusive = true) const;

private:
    double m_x = 0, m_y = 0, m_z = 0, m_width = 0, m_length = 0, m_height = 0;
};

}  // namespace engine
