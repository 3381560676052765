/*
 * Checks the particle simulation without a scene: particles are made by rate, by Emit or by a
 * burst at Play, and Simulate ages, moves and removes them. The tests step time by hand, so the
 * expected counts follow from rate times time. Settings are plain fields that have to be set
 * before the call that uses them.
 */
#include <gtest/gtest.h>

#include "engine/render/ParticleSystem.h"

using namespace Engine;

TEST(ParticleSystem, EmitsAtItsRateAndParticlesDieAtTheirLifetime) {
    ParticleSystem system;
    system.EmissionRate = 10.0f;
    system.Lifetime = 2.0f;
    // 20 steps of 0.05 s make one second, so 10 particles at this rate, none of them yet 2 s old.
    for (int i = 0; i < 20; ++i) system.Simulate(0.05f);
    EXPECT_EQ(system.ParticleCount(), 10u);
    system.Stop();
    system.Simulate(1.5f);
    EXPECT_GT(system.ParticleCount(), 0u) << "the younger ones still live";
    // Now 2 s have passed since Stop, so even the youngest particle has reached its lifetime.
    system.Simulate(0.5f);
    EXPECT_EQ(system.ParticleCount(), 0u);
    system.Simulate(1.0f);
    EXPECT_EQ(system.ParticleCount(), 0u) << "stopped: no new ones";
}

TEST(ParticleSystem, SizeAndColourFollowTheirLife) {
    ParticleSystem system;
    system.EmissionRate = 0.0f;
    system.Lifetime = 1.0f;
    system.StartSpeed = 2.0f;
    system.SpreadAngle = 0.0f;
    system.Direction = {0, 0, 1};
    system.StartSize = 1.0f;
    system.EndSize = 0.0f;
    system.StartColor = {1, 0, 0, 1};
    system.EndColor = {0, 0, 1, 0};
    system.Emit(1);
    // A quarter of the life has passed: size 1 + (0 - 1) * 0.25 = 0.75, red and alpha likewise,
    // blue up to 0.25, and the particle has moved 2 * 0.25 = 0.5 along z.
    system.Simulate(0.25f);
    ASSERT_EQ(system.ParticleCount(), 1u);
    const auto& p = system.Particles()[0];
    EXPECT_FLOAT_EQ(p.Size, 0.75f);
    EXPECT_FLOAT_EQ(p.Color.r, 0.75f);
    EXPECT_FLOAT_EQ(p.Color.b, 0.25f);
    EXPECT_FLOAT_EQ(p.Color.a, 0.75f);
    EXPECT_NEAR(p.Position.z, 0.5f, 1e-5f);
}

// A moving emitter spreads its particles evenly along the way, so a trail has no gaps.
TEST(ParticleSystem, MovingEmitterLeavesAnEvenTrail) {
    ParticleSystem system;
    system.EmissionRate = 5.0f;
    system.StartSpeed = 0.0f;
    system.Lifetime = 10.0f;
    system.SetPosition({0, 0, 0});
    // The emitter covers 10 units before the one simulated second, in which 5 particles are made,
    // so they lie 2 apart at 2, 4, 6, 8 and 10 and not all at the end point.
    system.SetPosition({10, 0, 0});
    system.Simulate(1.0f);
    ASSERT_EQ(system.ParticleCount(), 5u);
    for (size_t i = 0; i < 5; ++i) EXPECT_NEAR(system.Particles()[i].Position.x, 2.0f * (i + 1), 1e-4f);
}

TEST(ParticleSystem, NeverHoldsMoreThanItsMaximum) {
    ParticleSystem system;
    system.MaxParticles = 3;
    // The limit holds for Emit, which asks for 10, as well as for the emission rate after it.
    system.Emit(10);
    system.EmissionRate = 100.0f;
    system.Simulate(0.5f);
    EXPECT_EQ(system.ParticleCount(), 3u);
    system.Clear();
    EXPECT_EQ(system.ParticleCount(), 0u);
}

TEST(ParticleSystem, AOneShotBurstsAtEachPlayAndEmitsOnlyForItsDuration) {
    ParticleSystem system;
    system.Stop();
    system.Burst = 12;
    system.Duration = 0.45f;
    system.EmissionRate = 10.0f;
    system.Lifetime = 10.0f;
    system.Play();
    EXPECT_EQ(system.ParticleCount(), 12u);
    // Five of the ten steps emit one particle each, so the step in which the 0.45 s run out still
    // counts: 12 + 5 = 17. With a lifetime of 10 s none die, and the next burst gives 17 + 12 =
    // 29.
    for (int i = 0; i < 10; ++i) system.Simulate(0.1f);  // 1 s: emits during the first half only
    EXPECT_FALSE(system.IsEmitting());
    EXPECT_EQ(system.ParticleCount(), 17u);
    system.Play();  // a second landing: another burst and another half second
    EXPECT_EQ(system.ParticleCount(), 29u);
    EXPECT_TRUE(system.IsEmitting());
}
