#include "game/match/shooting/ksShot.h"

#include "engine/physics/Physics.h"
#include "engine/scene/SceneObject.h"
#include "game/core/math/MathUtils.h"
#include "game/gamedata/catalogue/ballistics/ksTDSpeed.h"
#include "game/gamedata/catalogue/ballistics/ksTDTrajectory.h"
#include "game/presentation/audio/SfxPlayer.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float kColorTolerance = 0.15686275f; // 40/255
constexpr float kFractionBase = 0.9019608f;    // 230/255: a blue that adds nothing
constexpr float kFractionSpan = 0.09803921f;   // 25/255: from there to full blue
constexpr float kPerfectMargin = 0.9f;         // points below the best zone that still count as perfect

int Byte(float i_Channel) { return static_cast<int>(i_Channel * 255.0f); }

template <typename Table>
std::vector<int32_t> Values(const Table* i_Table)
{
    std::vector<int32_t> values;
    if (!i_Table)
        return values;
    values.reserve(static_cast<size_t>(std::max(i_Table->valueCount(), 0)));
    for (int i = 0; i < i_Table->valueCount(); ++i)
        values.push_back(i_Table->GetValueByIndex(i));
    return values;
}

// The table's value at the position held inside it; 0 for an empty table.
int32_t ValueAt(const std::vector<int32_t>& i_Values, int i_Position)
{
    if (i_Values.empty())
        return 0;
    const int last = static_cast<int>(i_Values.size()) - 1;
    return i_Values[static_cast<size_t>(std::clamp(i_Position, 0, last))];
}
}

void ksShot::Awake() { m_TrajectoryMarker = SceneObject::Create("TrajectoryMarker"); }

void ksShot::OnDestroy()
{
    if (SceneObject* marker = m_TrajectoryMarker.Get())
        Object::Destroy(marker);
}

void ksShot::Shot(Vector3 i_Origin, Vector3 i_Direction, const ksTDSpeed* i_Speed, const ksTDTrajectory* i_Trajectory,
                  float i_TrajectoryShift, float i_SpeedUp, OnShotResults i_Callback)
{
    Stop();
    // The tables are copied: the catalogue may be refilled while the bullet flies.
    m_ShotRoutine = StartCoroutine(ShotRoutine(i_Origin, i_Direction, i_Speed != nullptr, Values(i_Speed), i_Trajectory != nullptr,
                                               Values(i_Trajectory), i_TrajectoryShift, i_SpeedUp, std::move(i_Callback)));
}

void ksShot::Stop()
{
    if (m_ShotRoutine.IsRunning())
        StopCoroutine(m_ShotRoutine);
    m_ShotRoutine = {};
}

Coroutine ksShot::ShotRoutine(Vector3 i_Origin, Vector3 i_Direction, bool i_HasSpeed, std::vector<int32_t> i_Speeds,
                              bool i_HasTrajectory, std::vector<int32_t> i_Drops, float i_TrajectoryShift, float i_SpeedUp,
                              OnShotResults i_Callback)
{
    ksShotResults result;
    float distance = 0.0f;
    if (i_HasSpeed)
    {
        RaycastHit hit;
        if (Physics::Raycast(i_Origin, i_Direction, hit, s_RaycastMaxDistance))
            distance = hit.point.z; // distances on the range run along the world depth axis
    }
    const float flight = ComputeFlightTime(distance, i_Speeds, i_SpeedUp);
    co_await WaitForSeconds(std::max(flight, s_MinimumFlightTime));

    if (i_HasTrajectory)
        Arrive(i_Direction, i_Drops, distance, i_TrajectoryShift, result);
    m_ShotRoutine = {};
    if (i_Callback)
        i_Callback(result);
}

void ksShot::Arrive(Vector3 i_Direction, const std::vector<int32_t>& i_Drops, float i_Distance, float i_TrajectoryShift,
                    ksShotResults& io_Result)
{
    SceneObject* marker = m_TrajectoryMarker.Get();
    if (!marker)
        return;
    ksTargetObject* active = m_ActiveTarget.Get();
    const float scale = active ? active->appliedScale() : 1.0f;
    const int count = static_cast<int>(i_Drops.size());

    float shift = i_TrajectoryShift;
    const int k = ChooseDropStep(i_Distance, count, shift);
    // The drop curve is laid out from the world origin, not from the shooter.
    const float d = static_cast<float>(s_DistanceStep * k) + shift - s_MarkerOffset;
    const Vector3 at{i_Direction.x * d, i_Direction.y * d + scale * static_cast<float>(ValueAt(i_Drops, k)) / 100.0f, i_Direction.z * d};
    Transform& t = marker->transform();
    t.SetPosition(at);
    t.localRotation = Quaternion::identity();

    // The marker faces the next point of the curve. Past the table's last step the last
    // segment goes on at its slope (a table of one entry runs level), so the ray keeps going
    // downrange instead of turning straight up.
    float nextDrop;
    if (k + 1 <= count - 1)
        nextDrop = static_cast<float>(i_Drops[static_cast<size_t>(k + 1)]);
    else if (count >= 2)
        nextDrop = static_cast<float>(i_Drops[static_cast<size_t>(k)]) +
                   (static_cast<float>(i_Drops[static_cast<size_t>(k)]) - static_cast<float>(i_Drops[static_cast<size_t>(k - 1)]));
    else
        nextDrop = static_cast<float>(ValueAt(i_Drops, k));
    const float dNext = static_cast<float>(s_DistanceStep * (k + 1)) + shift;
    t.LookAt({i_Direction.x * dNext, i_Direction.y * dNext + scale * nextDrop / 100.0f, i_Direction.z * dNext});

    RaycastHit hit;
    if (!Physics::Raycast(t.position(), t.forward(), hit, s_RaycastHitDistance))
        return;
    io_Result.m_HitPoint = hit.point;
    ksTargetObject* target = hit.gameObject() ? hit.gameObject()->GetComponentInParent<ksTargetObject>() : nullptr;
    if (!target || target != active)
        return;
    io_Result.m_HitCoordsNormalized = hit.textureCoord;
    Vector2 pixel;
    const Color color = target->GetMaskColor(hit.textureCoord.x, hit.textureCoord.y, pixel);
    io_Result.m_HitCoords = pixel;
    // Transparent: the bullet passes by the target (also where the target has no mask).
    if (color.a == 0.0f)
        return;
    io_Result.m_Hit = true;
    io_Result.m_Score = ComputePixelScore(color, target->colors(), target->scoreLevels(), target->decimalPoints());
    io_Result.m_PerfectHit = io_Result.m_Score >= static_cast<float>(target->maxScore()) - kPerfectMargin;
    target->AddHole(hit.point);
    target->PlaySfx();
}

float ksShot::ComputeFlightTime(float i_Distance, const std::vector<int32_t>& i_Speeds, float i_SpeedUp)
{
    const int steps = static_cast<int>(i_Distance / static_cast<float>(s_DistanceStep));
    float time = 0.0f;
    float lastUsable = 0.0f;
    int pending = 0; // leading steps without a usable speed, flown at the first usable one
    for (int i = 0; i < steps; ++i)
    {
        const float speed = i_SpeedUp + static_cast<float>(ValueAt(i_Speeds, i));
        if (speed > 0.0f)
        {
            for (; pending > 0; --pending)
                time += static_cast<float>(s_DistanceStep) / speed;
            lastUsable = speed;
        }
        if (lastUsable > 0.0f)
            time += static_cast<float>(s_DistanceStep) / lastUsable;
        else
            ++pending;
    }
    return time;
}

int ksShot::ChooseDropStep(float i_Distance, int i_ValueCount, float& io_Shift)
{
    const int whole = static_cast<int>(i_Distance);
    int k = 0;
    while (k + 1 < i_ValueCount && static_cast<float>(s_DistanceStep * (k + 1)) + io_Shift <= static_cast<float>(whole))
        ++k;
    if (k == 0)
        io_Shift = 0.0f;
    return k;
}

bool ksShot::CompareColorRG(Color i_Color0, Color i_Color1)
{
    return std::fabs(i_Color0.r - i_Color1.r) <= kColorTolerance && std::fabs(i_Color0.g - i_Color1.g) <= kColorTolerance;
}

float ksShot::ComputeScoreFraction(Color i_Color) { return (i_Color.b - kFractionBase) / kFractionSpan * 99.0f / 100.0f; }

float ksShot::ComputeScore(Color i_Color, const std::vector<Color>& i_Colors, const std::vector<int>& i_Points)
{
    if (i_Colors.empty() || i_Colors.size() != i_Points.size())
        return 0.0f;
    // Exact pass: the zone's "#RRGGBB" against the pixel's "#RRGG00", so only zones painted
    // with blue 0 can match and the pixel's blue (its decimals) never takes part.
    const int red = Byte(i_Color.r), green = Byte(i_Color.g);
    for (size_t i = 0; i < i_Colors.size(); ++i)
        if (Byte(i_Colors[i].r) == red && Byte(i_Colors[i].g) == green && Byte(i_Colors[i].b) == 0)
            return static_cast<float>(i_Points[i]);
    for (size_t i = 0; i < i_Colors.size(); ++i)
        if (CompareColorRG(i_Color, i_Colors[i]))
            return static_cast<float>(i_Points[i]);
    return 0.0f;
}

float ksShot::ComputePixelScore(Color i_Color, const std::vector<Color>& i_Colors, const std::vector<int>& i_Points,
                                int i_DecimalPoints)
{
    if (i_Color.r == 0.0f && i_Color.g == 0.0f && i_Color.b == 0.0f)
        return 0.0f;
    float points = ComputeScore(i_Color, i_Colors, i_Points);
    if (i_DecimalPoints > 0)
        points += std::max(0.0f, MathUtils::TruncateFloat(ComputeScoreFraction(i_Color), i_DecimalPoints));
    return std::max(points, 0.0f);
}
