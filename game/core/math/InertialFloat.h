#pragma once

// A damped spring towards a target, solved in closed form: y'' = -k y - damp y' for the
// displacement y from the target.
class InertialFloat
{
public:
    explicit InertialFloat(float i_Value = 0.0f) : m_Value(i_Value) {}

    float value() const { return m_Value; }
    void SetValue(float i_Value) { m_Value = i_Value; }
    float speed() const { return m_Speed; }
    void SetSpeed(float i_Speed) { m_Speed = i_Speed; }
    float acceleration() const { return m_Acceleration; }
    float k() const { return m_K; }
    float damp() const { return m_Damp; }

    void SetParameters(float i_K, float i_Damp);
    // The value after i_Time seconds; acceleration becomes the mean over the step.
    float ToVal(float i_Target, float i_Time);
    // The acceleration now, towards that target; the state is not changed.
    float PredictAcceleration(float i_Target) const;

private:
    float m_Value = 0.0f;
    float m_Speed = 0.0f;
    float m_Acceleration = 0.0f;
    float m_K = 9000.0f;
    float m_Damp = 700.0f;
    // Derived by SetParameters; all 0 (critically damped law) until it is called.
    float m_B = 0.0f;
    float m_C = 0.0f;
    float m_P = 0.0f;
    float m_Q = 0.0f;
};
