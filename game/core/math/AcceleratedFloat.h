#pragma once

// Moves a value towards a target under an acceleration of bounded magnitude, arriving at
// rest: full acceleration one way until a switch time, then the other way.
class AcceleratedFloat
{
public:
    explicit AcceleratedFloat(float i_Value = 0.0f) : Value(i_Value) {}

    float Value = 0.0f;
    float Speed = 0.0f;
    float Acceleration = 1.0f;     // magnitude the move may use
    float AccelerationUsed = 0.0f; // signed mean of the last step

    float ToVal(float i_Target, float i_DeltaTime);
    float Move(float i_DeltaTime)
    {
        Value += Speed * i_DeltaTime;
        return Value;
    }
    // Duration of the shortest such move, signed by the first phase's direction (0: none),
    // with the switch time.
    float TimeToReach(float i_Target, float& o_SwitchTime) const;
    void Reset()
    {
        Value = 0.0f;
        Speed = 0.0f;
        Acceleration = 1.0f;
        AccelerationUsed = 0.0f;
    }
};
